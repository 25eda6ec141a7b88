#pragma once


#include "veru/status/e_status.h"


// A value with the status of how it was obtained; assigning a value makes it a success.
template < typename TYPE >
class status
{
public:


   TYPE m_value{};
   ::e_status m_estatus{ 0LL };


   status() = default;
   status(const TYPE & value, const ::e_status & estatus) : m_value(value), m_estatus(estatus) {}


   status & operator = (const TYPE & value)
   {

      m_value = value;

      m_estatus = ::success;

      return *this;

   }


};
