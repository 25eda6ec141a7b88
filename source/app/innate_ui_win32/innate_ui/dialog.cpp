#include "innate_ui_win32/innate_ui/dialog.h"


namespace innate_ui_win32
{


   dialog::dialog() = default;


   dialog::~dialog() = default;


} // namespace innate_ui_win32
