#pragma once

#include <QString>

// The issuing bank and the kind of statement, read from the texts a statement prints. Both are
// run-wide values of one PDF run that switch bank-specific layout rules on or off.
class TBankDetection {
public:
    // Statement types
    static constexpr int UnknownStatement = 0;
    static constexpr int AccountStatement = 1; // checking, savings or business account
    static constexpr int CardStatement = 2;

    // The bank code `s` reveals given the code found so far: the first bank rule that admits
    // `currentOption` and whose keywords `s` holds; `currentOption` when none does.
    static int DetermineBank(const QString& s, int currentOption);
    // The statement type `s` reveals; only a type not yet known (0) can be determined, so the
    // result is 0 whenever `currentType` is not.
    static int DetermineType(const QString& s, int currentType);
};
