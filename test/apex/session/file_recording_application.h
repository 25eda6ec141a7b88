#pragma once

#include "apex/application/application.h"
#include "veru/handler/request.h"

#include <string>
#include <vector>


namespace apex_test
{


   // Takes what reaches it by request and keeps the file values it saw.
   class file_recording_application :
      public ::apex::application
   {
   public:

      std::vector < std::string > m_straFile;

      void on_request(::request * prequest) override
      {
         m_straFile.push_back(prequest->m_payloadFile.as_string().c_str());
      }

   };


} // namespace apex_test
