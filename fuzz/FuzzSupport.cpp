// SPDX-License-Identifier: AGPL-3.0-or-later
#include "FuzzSupport.h"

#include "app/workflow/ConversionWorkflow.h"
#include "model/ParsedAccount.h"
#include "recognition/RegionalSettings.h"
#include "writers/OFXWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace FuzzSupport {

namespace {

// Created on first use and shared for the life of the process; the folder is deleted when the
// static is destroyed at a normal exit.
QTemporaryDir& Scratch()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

void SetUpOnce()
{
    static bool done = false;
    if (done)
        return;
    // Targets call this for each input, so later calls return at once. The first must come before
    // any code that reads HOME, the settings folders or the time zone.
    done = true;
    const QByteArray home = QFile::encodeName(Scratch().path());
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("TZ", "UTC", 1);
    TRegionalSettings::SetCurrent(TRegionalSettings::English());
}

QString WriteInput(const QString& name, const QByteArray& bytes)
{
    // Each run reuses the same name, so the old bytes are truncated away; otherwise a shorter
    // input would keep the tail of a longer one.
    const QString path = Scratch().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort(); // the scratch folder is ours: failing to write it is no finding
    return path;
}

void LoadAndWrite(TConversionWorkflow& workflow, const QString& path)
{
    workflow.OpenStatementFile(path);
    TOFXWriter writer(workflow.WriterOptions);
    TOFXOutput out(workflow.WriterOptions.Encoding);
    writer.AddOFXHeader(out, workflow.IntuBID);
    // The groups go between header and footer: bank-like accounts together, then credit cards,
    // then investments. The output stays in memory and is dropped.
    for (const QList<int>& group :
         {QList<int>{TParsedAccount::kTypeChequing, TParsedAccount::kTypeSaving,
                     TParsedAccount::kTypeCreditLine, TParsedAccount::kTypeCash,
                     TParsedAccount::kTypeAsset, TParsedAccount::kTypeLiability},
          QList<int>{TParsedAccount::kTypeCreditCard}, QList<int>{TParsedAccount::kTypeInvestment}})
        workflow.PrepareOFXAccountType(writer, out, group);
    writer.AddOFXFooter(out);
}

} // namespace FuzzSupport
