#include "veru/write_text/fonts.h"


namespace write_text
{


   fonts::fonts() = default;


   fonts::~fonts() = default;


} // namespace write_text
