#include "axis/user/form_handler.h"


namespace axis
{


   form_handler::form_handler() = default;


   form_handler::~form_handler() = default;


} // namespace axis
