#pragma once


#include "veru/task/time.h"
#include "veru/object/object.h"
#include "veru/payload_text/parsed_url.h"


namespace http
{


   // The proxy decision for one URL: direct, or through m_strHost:m_iPort.
   class proxy :
      virtual public ::object
   {
   public:


      ::url::parsed_url m_url{ "" };
      bool m_bDirect = true;
      ::string m_strHost;
      int m_iPort = 0;
      ::veru::time m_time;


      proxy();
      ~proxy() override;


   };


} // namespace http
