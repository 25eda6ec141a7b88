#pragma once


namespace networking
{


   // The address and port a networking application is made with.
   struct address_record
   {

      int m_iAddress = 0;
      int m_iPort = 0;

   };


} // namespace networking
