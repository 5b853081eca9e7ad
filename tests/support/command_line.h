#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace bitloom::test {

// argc and argv as main() receives them, made from a list of arguments.
class CommandLine {
public:
    explicit CommandLine(const QStringList &arguments)
    {
        for (const QString &argument : arguments)
            m_bytes.push_back(argument.toLocal8Bit());
        for (const QByteArray &argument : m_bytes)
            m_argv.push_back(argument.constData());
    }

    int argc() const { return int(m_argv.size()); }
    const char *const *argv() const { return m_argv.data(); }

private:
    std::vector<QByteArray> m_bytes;
    std::vector<const char *> m_argv;
};

} // namespace bitloom::test
