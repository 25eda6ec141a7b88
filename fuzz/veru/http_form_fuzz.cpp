#include "veru/file/memory_file.h"
#include "veru/http/form.h"
#include "veru/string/string.h"

#include <cstddef>
#include <cstdint>
#include <cstring>


// The first line is the content type, the rest the body. Without a file access the parser
// stops at the first file part, so plain fields and the delimiter search are what run here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   auto pszBegin = (const char *) pData;

   auto pNewLine = (const char *) ::memchr(pszBegin, '\n', iSize);

   auto iTypeLength = pNewLine ? (size_t) (pNewLine - pszBegin) : iSize;

   ::string strContentType(pszBegin, (long long) iTypeLength);

   auto iBodyStart = pNewLine ? iTypeLength + 1 : iSize;

   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file(pszBegin + iBodyStart, (memsize) (iSize - iBodyStart)));

   ::http::form form;

   form.parse_body(nullptr, pfile, strContentType, (long long) (iSize - iBodyStart));

   ::http::multipart_boundary(strContentType);

   return 0;

}
