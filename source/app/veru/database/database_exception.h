#pragma once


#include "veru/exception/exception.h"


namespace database
{


   // A database failure; the message reads "CDatabase Error: " and the formatted text. Callers
   // give outside texts (the engine's error text) as arguments, never as the format.
   class exception :
      public ::exception
   {
   public:


      ::string m_strText;


      exception(const char * pszFormat, ...);
      ~exception() override;


   };


} // namespace database
