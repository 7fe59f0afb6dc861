#pragma once
// The run-time library the editor is written against: its error classes and the
// small string, number and file functions. 8-bit strings are std::string in the
// locale's character set.

#include <stdexcept>
#include <string>
#include <vector>

using AnsiString = std::string;

// Errors carry an 8-bit message in the locale's character set.
class Exception : public std::exception {
public:
    explicit Exception(AnsiString message) : m_message(std::move(message)) {}
    const char *what() const noexcept override { return m_message.c_str(); }
    const AnsiString &Message() const { return m_message; }

private:
    AnsiString m_message;
};

class EConvertError : public Exception { using Exception::Exception; };
class EFOpenError : public Exception { using Exception::Exception; };
class EFCreateError : public Exception { using Exception::Exception; };
class EWriteError : public Exception { using Exception::Exception; };
class EReadError : public Exception { using Exception::Exception; };

AnsiString IntToStr(long long value);

// Decimal, or hexadecimal after $, x, X, 0x or 0X; leading blanks and one sign
// allowed, nothing after the digits, signed 32-bit range. EConvertError otherwise.
int StrToInt(const AnsiString &text);
// The same reading without the error: false where StrToInt would throw.
bool TryStrToInt(const AnsiString &text, int &value);

AnsiString ExtractFileName(const AnsiString &path);
// True when anything exists at the path (a link counts by its target).
bool FileExists(const AnsiString &path);
// The empty text for an unset variable.
AnsiString GetEnvironmentVariable(const AnsiString &name);
// 1-based position of the first occurrence of needle, 0 when absent.
// Steps over whole characters of the locale's multibyte set.
int AnsiPos(const AnsiString &needle, const AnsiString &haystack);
// Every occurrence of from, found from left to right over whole characters as
// AnsiPos finds them, replaced by to, in one pass.
AnsiString AnsiReplaceAll(const AnsiString &text, const AnsiString &from, const AnsiString &to);

// A relative path made absolute from the working directory, as error messages show it.
AnsiString ExpandFileName(const AnsiString &path);
// The operating system's text for an errno value.
AnsiString SysErrorMessage(int error);

// The command line as the entry received it: ParamStr(0) is the program.
void SetCommandLine(int argc, const char *const *argv);
void SetCommandLine(const std::vector<AnsiString> &args);
int ParamCount();
AnsiString ParamStr(int index);

// The working directory as the system has it; the empty text when it cannot say
// (removed, say).
AnsiString GetCurrentDir();
// True when both paths name the same object: one device, one inode.
bool SameFile(const AnsiString &a, const AnsiString &b);
