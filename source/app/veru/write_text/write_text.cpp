#include "veru/write_text/write_text.h"


namespace write_text
{


   write_text::write_text() = default;


   write_text::~write_text() = default;


} // namespace write_text
