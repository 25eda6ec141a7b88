#pragma once


#include "veru/object/particle.h"


// Security attributes that platform-neutral code hands to the creation of kernel objects.
class security_attributes :
   virtual public ::particle
{
public:


   ~security_attributes() override;


   // The platform's record (SECURITY_ATTRIBUTES on Windows); none by default.
   virtual void * os_security_attributes();


};
