#include "veru/innate_ui/dialog.h"


namespace innate_ui
{


   dialog::dialog() = default;


   dialog::~dialog() = default;


} // namespace innate_ui
