#pragma once
// A text entry without an edit menu: nothing can be copied out of it, cut or pasted into it through the
// menu; typing and deleting work as in any field. Interface files name it as the kind "NoneCopyTextField".

#include "platform/ui/text/TextField.h"

class NoneCopyTextField : public ui::TextField {
 public:
  using TextField::TextField;
  // Hides the shared menu at once and allows no command.
  bool canPerformAction(ui::EditAction action, ui::Object* sender) override;
};
