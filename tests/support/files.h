#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace bitloom::test {

// Writes `bytes` as the whole of the file at `path`; false when the file cannot be written.
inline bool writeFile(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size();
}

} // namespace bitloom::test
