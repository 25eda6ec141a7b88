#include "veru/exception/exception_text_stream.h"

#include "veru/exception/exception.h"
#include "veru/text/write_text_stream.h"


::write_text_stream & operator << (::write_text_stream & writetextstream, const ::exception & exception)
{

   return writetextstream.print_string(exception.status_message());

}
