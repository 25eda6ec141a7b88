#pragma once


#include "veru/exception/exception.h"


namespace xml
{


   // A structural error of a parsed text: 1 unclosed empty tag, 2 unclosed element,
   // 3 mismatched end tag, 4 attribute error. The context is the text from the error on.
   class exception :
      public ::exception
   {
   public:


      int m_iCode = 0;
      ::string m_strContext;


      // The context is the text from the error on, up to its end, a NUL or 1024 bytes.
      exception(int iCode, const ::scoped_string & scopedstrMessage, const ::scoped_string & scopedstrContext = {});
      exception(const exception & exception);
      ~exception() override;


      ::pointer < ::subparticle > clone() override;


   };


} // namespace xml
