#pragma once


#include "veru/exception/exception.h"


namespace database
{


   // A database failure with its code; the message reads "CDatabase Error: " and the text.
   class exception :
      public ::exception
   {
   public:


      int m_iCode = 0;
      ::string m_strText;


      exception(int iCode, const ::scoped_string & scopedstrText);
      ~exception() override;


   };


} // namespace database
