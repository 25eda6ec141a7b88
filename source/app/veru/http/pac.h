#pragma once


#include "veru/object/object.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/task/time.h"


namespace http
{


   // A proxy auto-configuration script. This system evaluates no scripts: making one always
   // throws "scripting" (status -2), so a lookup falls back to what needs no script.
   class pac :
      virtual public ::object
   {
   public:


      ::url::parsed_url m_url{ "" };
      ::string m_strScript;
      ::veru::time m_time;


      pac();
      ~pac() override;


   };


} // namespace http
