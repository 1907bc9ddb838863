#pragma once
// The callers' side of the genotype check, shared by every window with P(AA) and
// P(Aa) boxes: read both, show "0" in an empty box, check, and on a failure empty
// and focus the offending box.
#include <optional>

#include "common/genotype.h"
#include "common/ui/dialogs.h"

class QLineEdit;

namespace zelkor::ui {

// The frequencies as read, or nullopt when the check failed (the run is abandoned).
std::optional<genotype_freqs> read_checked_genotypes(Dialogs& dialogs, QLineEdit* txt_d, QLineEdit* txt_h);

}  // namespace zelkor::ui
