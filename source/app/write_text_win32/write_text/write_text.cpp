#include "write_text_win32/write_text/write_text.h"


namespace write_text_win32
{


   write_text::write_text() = default;


   write_text::~write_text() = default;


} // namespace write_text_win32
