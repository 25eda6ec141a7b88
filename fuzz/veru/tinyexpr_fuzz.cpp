#include "veru/tinyexpr/tinyexpr.h"

#include <cstddef>
#include <cstdint>
#include <string>


// The evaluator reads a NUL-terminated text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   std::string strExpression((const char *) pData, iSize);

   tinyexpr::interpret(strExpression.c_str());

   return 0;

}
