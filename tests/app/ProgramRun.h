// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// Runs the program itself, as a user would from a shell without a display, and reads what it
// wrote.

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace ProgramRun {

struct TRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline const QString kSourceDir = QStringLiteral(FINTROVE_SOURCE_DIR);

// `configHome`, when given, holds the settings the run reads and writes. The locale and the time
// zone are pinned (US English, UTC) unless `environment` gives others; `standardInput`, when
// given, is the file the program reads its standard input from.
inline TRun RunFintrove(const QStringList& args, const QString& workingDirectory = QString(),
                        const QString& configHome = QString(),
                        const QMap<QString, QString>& environment = {},
                        const QString& standardInput = QString())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!configHome.isEmpty())
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingDirectory);
    if (!standardInput.isEmpty())
        process.setStandardInputFile(standardInput);
    process.start(QStringLiteral(FINTROVE_BINARY_DIR "/fintrove"), args);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The written file without what changes from run to run: the server time and the references
// made from the clock. Line ends are compared as LF; a byte-order mark shows as a first line.
inline QString Stable(const QByteArray& written)
{
    QString text = QString::fromUtf8(written);
    if (written.startsWith("\xEF\xBB\xBF"))
        text.prepend(QStringLiteral("(byte-order mark)\n"));
    text.remove(u'\r');
    text.replace(QRegularExpression(QStringLiteral("<DTSERVER>[^\n]*")),
                 QStringLiteral("<DTSERVER>(now)"));
    text.replace(QRegularExpression(QStringLiteral("<FITID>R\\d+")),
                 QStringLiteral("<FITID>(generated)"));
    return text;
}

// The values of every line "<TAG>value" of an OFX text, in order.
inline QStringList Values(const QByteArray& written, const QString& tag)
{
    QStringList values;
    for (QString line : QString::fromUtf8(written).split(u'\n')) {
        line.remove(u'\r');
        if (line.startsWith(tag))
            values.append(line.mid(tag.size()));
    }
    return values;
}

inline QStringList Args(std::initializer_list<const char*> args)
{
    QStringList list;
    for (const char* arg : args)
        list.append(QString::fromUtf8(arg));
    return list;
}

} // namespace ProgramRun
