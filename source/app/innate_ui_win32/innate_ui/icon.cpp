#include "innate_ui_win32/innate_ui/icon.h"


namespace innate_ui_win32
{


   icon::icon() = default;


   icon::~icon() = default;


} // namespace innate_ui_win32
