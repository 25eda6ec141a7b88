#pragma once


#include "veru/windowing/windowing.h"

#include <string>
#include <vector>


namespace windowing_test
{


   // A windowing that runs what it is sent or posted at once and says which way it came.
   class recording_windowing :
      public ::veru::windowing::windowing
   {
   public:


      std::vector < std::string > m_straCall;


      void _main_send(const ::function < void() > & procedure) override
      {

         m_straCall.push_back("send");

         procedure();

      }


      void _main_post(const ::function < void() > & procedure) override
      {

         m_straCall.push_back("post");

         procedure();

      }


   };


} // namespace windowing_test
