#include "veru/http/pac.h"

#include "veru/exception/exception.h"


namespace http
{


   pac::pac()
   {

      throw ::exception((::enum_status) -2, "scripting");

   }


   pac::~pac() = default;


} // namespace http
