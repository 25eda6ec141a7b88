#include "veru/synchronization/mutex.h"

#include "veru/exception/interface_only.h"


mutex::~mutex() = default;


void mutex::create(bool, const ::scoped_string &, ::security_attributes *)
{

   throw ::interface_only();

}


bool mutex::lock_mutex()
{

   throw ::interface_only();

}


void mutex::unlock_mutex()
{

   throw ::interface_only();

}
