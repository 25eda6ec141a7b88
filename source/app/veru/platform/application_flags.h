#pragma once


// Start-up switches of an application, one byte each.
struct APPLICATION_FLAGS
{


   unsigned char m_uchReserved = 0;
   // Non-zero lets components ask the component-implementation web service for their list;
   // off unless the application asks for it, so nothing leaves the machine by default.
   unsigned char m_uchFetchComponentImplementations = 0;


};
