#pragma once


#include "veru/object/particle.h"


class security_attributes;


// A mutual-exclusion object of the operating system, named (shared between processes) or not.
class mutex :
   virtual public ::particle
{
public:


   // The name already named a mutex when this one was made.
   bool m_bAlreadyExists = false;


   ~mutex() override;


   // Made by the platform; the base makes nothing and raises interface_only.
   virtual void create(bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes);
   // False when the wait ended without the mutex.
   virtual bool lock_mutex();
   virtual void unlock_mutex();


};
