#include "write_text_win32/write_text/fonts.h"


namespace write_text_win32
{


   fonts::fonts() = default;


   fonts::~fonts() = default;


} // namespace write_text_win32
