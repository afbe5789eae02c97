/*
 * Runs a yes/no box that serves one question at a time. Show fills in the texts and remembers who
 * asked; a button press then reaches YesAction or NoAction, which tells that receiver and hides
 * the box.
 */
#include "ui/dialog.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace game {

void Dialog::OnFirstActivate() {
  // Attached at the first activation and not in Show, so that repeated showings do not stack
  // listeners and answer twice.
  yesButton->AddListener([this] { YesAction(); });
  noButton->AddListener([this] { NoAction(); });
}

void Dialog::Show(int messageId, IDialogResultReciever* reciever) {
  gameObject().SetActive(true);
  // The number must lie inside both tables. With two entries each, 2 is logged and shown with
  // blank texts, but the box still opens and its answer still reaches the receiver.
  const bool known = messageId >= 0 && static_cast<std::size_t>(messageId) < titles.size() &&
                     static_cast<std::size_t>(messageId) < messages.size();
  if (!known) log().Error("Dialog: no message " + std::to_string(messageId));
  titleText->text = known ? titles[messageId] : "";
  messageText->text = known ? messages[messageId] : "";
  dialogResultReciever = reciever;
}

void Dialog::YesAction() {
  // The receiver answers first: a receiver that asks again sees the box
  // hidden right after.
  if (dialogResultReciever) dialogResultReciever->YesResult();
  gameObject().SetActive(false);
}

void Dialog::NoAction() {
  // The receiver is a plain pointer that stays set after the answer, so it must outlive its use
  // here or be replaced by another Show.
  if (dialogResultReciever) dialogResultReciever->NoResult();
  gameObject().SetActive(false);
}

void Dialog::Bind(engine::TypeBuilder<Dialog>& type) {
  type.Field("titles", &Dialog::titles)
      .Field("messages", &Dialog::messages)
      .Field("titleText", &Dialog::titleText)
      .Field("messageText", &Dialog::messageText)
      .Field("yesButton", &Dialog::yesButton)
      .Field("noButton", &Dialog::noButton)
      .Check([](const Dialog& d, engine::BuildContext& ctx) {
        // The Russian texts are written into entries 0 and 1.
        if (d.titles.size() != d.messages.size() || d.titles.size() < 2) {
          ctx.Fail("'titles' and 'messages' must be parallel, with at least 2 entries each");
        }
        if (!ctx.DryRun() && (!d.titleText || !d.messageText || !d.yesButton || !d.noButton)) {
          ctx.Fail("a dialog needs 'titleText', 'messageText', 'yesButton' and 'noButton'");
        }
      });
}

}  // namespace game
