#pragma once
// What a mutation or gene-flow window does with the outcome of its Ok: the messages
// in their order, then the refused boxes emptied and the focus in the last of them.
#include <QLineEdit>
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

#include "common/ui/dialogs.h"
#include "forces/ok_outcome.h"

namespace zelkor::ui {

// Notices are plain boxes; refusals carry the information icon and `model` as title.
void show_ok_messages(Dialogs& dialogs, const std::vector<forces::OkMessage>& messages, const QString& model);

template <class Box>
void show_ok_outcome(Dialogs& dialogs, const forces::OkOutcome<Box>& outcome, const QString& model,
                     std::initializer_list<std::pair<Box, QLineEdit*>> boxes) {
  show_ok_messages(dialogs, outcome.messages, model);
  QLineEdit* focus = nullptr;
  for (Box refused : outcome.emptied)
    for (const auto& [box, edit] : boxes)
      if (box == refused) {
        edit->clear();
        focus = edit;
      }
  if (focus) focus->setFocus();
}

}  // namespace zelkor::ui
