/*
 * Shows each Ok message in order: refusals as information boxes titled with the model, everything
 * else as plain boxes.
 */
#include "forces/ui/ok_messages.h"

namespace zelkor::ui {

void show_ok_messages(Dialogs& dialogs, const std::vector<forces::OkMessage>& messages, const QString& model) {
  for (const forces::OkMessage& m : messages) {
    const QString text = QString::fromStdString(m.text);
    if (m.kind == forces::MessageKind::refusal) dialogs.message(text, MessageIcon::Information, model);
    else dialogs.message(text);
  }
}

}  // namespace zelkor::ui
