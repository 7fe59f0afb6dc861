#pragma once
// Lower-casing by the locale's rules (towlower), one UTF-16 unit for one, so that
// an offset in a lowered text is the same offset in the text as it stands. A case
// table is built for the locale in force when the object is made.

#include <QString>

#include <array>
#include <memory>
#include <string>

class LocaleLowerCase {
public:
    LocaleLowerCase();
    // False once the locale has changed since the table was made.
    bool forCurrentLocale() const;

    void apply(QString &text);

private:
    using Page = std::array<char16_t, 256>;

    // The table fills a page of 256 characters the first time one of them is met.
    const char16_t *page(unsigned high);
    static int lowerPair(QChar *c);
    static std::string currentLocale();

    std::string m_locale;
    std::array<std::unique_ptr<Page>, 256> m_pages;
};
