#include "veru/nano/http/get.h"


namespace nano
{


   namespace http
   {


      get::get() = default;


      get::~get() = default;


   } // namespace http


} // namespace nano
