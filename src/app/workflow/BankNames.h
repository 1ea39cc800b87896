// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/BankProfile.h"

#include <QString>

// How the command line names what the PDF recognition found: the bank a statement was
// recognised as and the kind of statement.
namespace BankNames {

// The bank's name as people write it; empty for no bank; "bank code N" for one not named here.
QString Name(TBank bank);
// "account statement", "card statement", or empty when the kind was not recognised.
QString StatementKind(int statementType);

} // namespace BankNames
