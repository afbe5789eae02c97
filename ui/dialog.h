#pragma once
// The modal yes/no box. Its title and message are picked by number from two
// parallel tables; the answer goes to the receiver of the latest showing, and
// then the box hides itself.
#include <string>
#include <vector>

#include "engine/component.h"
#include "ui/dialog_result_reciever.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Dialog : public engine::Component {
 public:
  // Editor fields. Entry 0 of both tables: not enough worms, get more?
  std::vector<std::string> titles;
  std::vector<std::string> messages;
  engine::Text* titleText = nullptr;
  engine::Text* messageText = nullptr;
  engine::Button* yesButton = nullptr;
  engine::Button* noButton = nullptr;

  void Show(int messageId, IDialogResultReciever* reciever);
  void YesAction();
  void NoAction();

  void OnFirstActivate() override;

  IDialogResultReciever* Reciever() const { return dialogResultReciever; }
  static void Bind(engine::TypeBuilder<Dialog>& type);

 private:
  IDialogResultReciever* dialogResultReciever = nullptr;
};

}  // namespace game
