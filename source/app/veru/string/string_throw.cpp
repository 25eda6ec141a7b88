#include "veru/string/string_throw.h"

#include "veru/exception/no_memory.h"
#include "veru/exception/parsing_exception.h"
#include "veru/exception/throw_exception.h"

void string_throw_status(e_status estatus)
{
   throw_exception(estatus);
}

void string_throw_no_memory()
{
   throw no_memory();
}

void string_throw_parsing(const char * pszMessage)
{
   throw parsing_exception(pszMessage);
}
