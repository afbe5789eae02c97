#pragma once
// Whoever asks the confirmation dialog a question hears the answer here.

namespace game {

class IDialogResultReciever {
 public:
  virtual ~IDialogResultReciever() = default;
  virtual void YesResult() = 0;
  virtual void NoResult() = 0;
};

}  // namespace game
