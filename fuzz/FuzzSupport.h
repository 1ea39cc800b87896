// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class TConversionWorkflow;

// What every fuzz target shares: the engine's process-wide state set once, a scratch folder of
// this process, and a run of the whole conversion over one input file.
namespace FuzzSupport {

// Pins the regional settings and keeps HOME and the settings folders in a scratch folder, once.
void SetUpOnce();
// Writes `bytes` to a file named `name` in the scratch folder and returns its path.
QString WriteInput(const QString& name, const QByteArray& bytes);
// Loads the file into `workflow` and writes every statement group of its rows as OFX in memory,
// as "Convert" would, so that what a reader let through also passes the writer.
void LoadAndWrite(TConversionWorkflow& workflow, const QString& path);

} // namespace FuzzSupport
