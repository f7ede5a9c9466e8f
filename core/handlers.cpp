/*
 * Maps a button's click or a field's change to the calculator function that serves it. Controls
 * without one give null, so a result must be tested before it is called.
 */
#include "core/detail/handlers.h"

#include "core/resonance.h"
#include "core/solenoid.h"
#include "core/toroid.h"
#include "core/tuning_capacitor.h"

namespace korvelix::core {

Handler ClickHandler(Button button) {
  switch (button) {
    case Button::Button1: return &Button1Click;
    case Button::Button3: return &Button3Click;
    case Button::Button4: return &Button4Click;
    case Button::Button6: return &Button6Click;
    case Button::Button7: return &Button7Click;
    case Button::Button8: return &Button8Click;
    case Button::Button9: return &Button9Click;
    case Button::Button10: return &Button10Click;
    // Button2, Button5 and Button11 end here.
    default: return nullptr;
  }
}

Handler ChangeHandler(Field field) {
  switch (field) {
    case Field::Edit2: return &Edit2Change;
    case Field::Edit4: return &Edit4Change;
    case Field::Edit5: return &Edit5Change;
    // Only three edits react to typing; labels and the caption also end here.
    default: return nullptr;
  }
}

}  // namespace korvelix::core
