#include "apex/account/request.h"


namespace account
{


   request::request() = default;


   request::~request() = default;


} // namespace account
