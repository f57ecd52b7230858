#pragma once
// What the raw sides of the file benchmarks write and convert with: a file written plainly in
// large blocks, and text turned between encodings by one iconv call for a whole line or file.

#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <string>

namespace quorin::bench {

// A file written plainly: bytes gathered in a buffer and written in large blocks.
class PlainFile {
public:
    explicit PlainFile(const QString &path) : m_file(std::fopen(QFile::encodeName(path).constData(), "wb"))
    {
        if (!m_file)
            std::abort();
        m_buffer.reserve(kBlock + 4096);
    }
    ~PlainFile()
    {
        flush();
        std::fclose(m_file);
    }
    PlainFile(const PlainFile &) = delete;
    PlainFile &operator=(const PlainFile &) = delete;
    void write(const char *bytes, size_t n)
    {
        m_buffer.append(bytes, n);
        if (m_buffer.size() >= kBlock)
            flush();
    }
    // Writes the bytes over the file's own at the offset (a header's count, once the rows are known).
    void patch(long offset, const char *bytes, size_t n)
    {
        flush();
        if (std::fseek(m_file, offset, SEEK_SET) != 0 || std::fwrite(bytes, 1, n, m_file) != n)
            std::abort();
        std::fseek(m_file, 0, SEEK_END);
    }
    void flush()
    {
        if (!m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
            std::abort();
        m_buffer.clear();
    }

private:
    static constexpr size_t kBlock = 1 << 16;
    std::FILE *m_file;
    std::string m_buffer;
};

// Text from one encoding into another through iconv ("GBK", "UTF-8"), one call for the whole text.
class Iconv {
public:
    Iconv(const char *to, const char *from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == iconv_t(-1))
            std::abort();
    }
    ~Iconv() { iconv_close(m_cd); }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;
    // The converted bytes of the n bytes of text into `out` (room for 2n + 8 bytes); their count.
    size_t convert(const char *text, size_t n, char *out)
    {
        char *in = const_cast<char *>(text);
        char *to = out;
        size_t left = n, room = 2 * n + 8;
        if (iconv(m_cd, &in, &left, &to, &room) == size_t(-1))
            std::abort();
        return size_t(to - out);
    }
    std::string convert(const std::string &text)
    {
        std::string out(text.size() * 2 + 8, '\0');
        out.resize(convert(text.data(), text.size(), out.data()));
        return out;
    }

private:
    iconv_t m_cd;
};

}  // namespace quorin::bench
