// The "&Command" pieces: the exec-line scan of the lines as the text area holds
// them, whose command text goes out as exactly the bytes a plain reader cuts from
// the file, the "%file%" expansion against a plain reference, and the quoted name,
// run through the shell, giving back exactly the name. Input: the name, a NUL,
// then the document's lines; the first byte picks the locale.

#include "commandline.h"
#include "convert.h"
#include "fuzzsupport.h"
#include "keptbytes.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
std::optional<std::string> referenceScan(const std::vector<std::string> &lines)
{
    for (const std::string &line : lines) {
        const size_t at = line.find("exec=");
        if (at == std::string::npos)
            continue;
        const std::string rest = line.substr(at + 5);
        return rest.substr(0, rest.find(';'));
    }
    return std::nullopt;
}

std::string referenceExpand(const std::string &command, const std::string &word)
{
    std::string out;
    size_t i = 0;
    for (size_t at; (at = command.find("%file%", i)) != std::string::npos; i = at + 6)
        out += command.substr(i, at - i) + word;
    return out + command.substr(i);
}

// What the shell prints for printf %s followed by the word.
std::string shellEcho(const std::string &word)
{
    int fds[2];
    Require(pipe(fds) == 0);
    const std::string script = "printf %s " + word;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    UseFuzzLocale(data[0]);
    const std::string input(reinterpret_cast<const char *>(data), size);
    const size_t nul = input.find('\0');
    const std::string name = input.substr(0, nul);
    const std::string document = nul == std::string::npos ? std::string() : input.substr(nul + 1);

    std::vector<std::string> lines;
    for (size_t start = 0; start < document.size();) {
        const size_t end = std::min(document.find('\n', start), document.size());
        lines.push_back(document.substr(start, end - start));
        start = end + 1;
    }
    const auto found = FindCommandText([&] { return static_cast<int>(lines.size()); }, [&](int i) {
        const std::string &line = lines[static_cast<size_t>(i)];
        return AnsiToWideKeepingBytes(line.data(), line.size());
    });
    const std::optional<std::string> reference = referenceScan(lines);
    Require(found.has_value() == reference.has_value());

    const std::string word = QuoteForShell(name);
    if (found) {
        // Text read from the file holds only characters of the set and kept bytes.
        AnsiString bytes;
        Require(CommandTextBytes(*found, bytes));
        Require(bytes == *reference);
        Require(ExpandCommand(bytes, name) == referenceExpand(bytes, word));
    }
    if (name.size() < 2048)
        Require(shellEcho(word) == name);
    return 0;
}
