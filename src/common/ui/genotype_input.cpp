/*
 * Reads the P(AA) and P(Aa) boxes, shows "0" in an empty box, and runs check_genotype_freqs. The
 * check reports problems through a callback that becomes a warning box and leaves a code. The code
 * then picks which box is cleared and focused.
 */
#include "common/ui/genotype_input.h"

#include <QLineEdit>

#include "common/ui/number_text.h"

namespace zelkor::ui {

std::optional<genotype_freqs> read_checked_genotypes(Dialogs& dialogs, QLineEdit* txt_d, QLineEdit* txt_h) {
  // The values are read before an empty box is given its "0" text.
  const genotype_freqs g{read_number(txt_d), read_number(txt_h)};
  if (txt_d->text().isEmpty()) txt_d->setText(QStringLiteral("0"));
  if (txt_h->text().isEmpty()) txt_h->setText(QStringLiteral("0"));
  std::int16_t code = 0;
  check_genotype_freqs(g.D, g.H, code, [&](std::string_view text) {
    dialogs.message(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())), MessageIcon::Warning);
  });
  // Code 0 passes. Code 1 blames the P(AA) box and code 2 the P(Aa) box. Any other code clears
  // both boxes and puts focus in P(AA).
  switch (code) {
    case 0:
      return g;
    case 1:
      txt_d->clear();
      txt_d->setFocus();
      break;
    case 2:
      txt_h->clear();
      txt_h->setFocus();
      break;
    default:
      txt_d->clear();
      txt_h->clear();
      txt_d->setFocus();
      break;
  }
  return std::nullopt;
}

}  // namespace zelkor::ui
