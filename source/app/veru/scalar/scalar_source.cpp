#include "veru/scalar/scalar_source.h"

#include "veru/exception/exception.h"


long long scalar_source::listener::on_set_scalar(::scalar_source *, unsigned int, ::number, int)
{

   return 0;

}


scalar_source::scalar_source() = default;


scalar_source::~scalar_source()
{

   m_atomScalarSource.clear();

}


long long scalar_source::on_set_scalar(unsigned int, ::number, int)
{

   return 0;

}


::number scalar_source::get_scalar_minimum(unsigned int)
{

   return ::number::from_int64(::e_number_i32, 0);

}


::number scalar_source::get_scalar(unsigned int)
{

   return ::number::from_int64(::e_number_i32, 0);

}


::number scalar_source::get_scalar_maximum(unsigned int)
{

   return ::number::from_int64(::e_number_i32, 0);

}


int scalar_source::compare_to_bound(const ::number & number, const ::number & numberBound, bool * pbCompared)
{

   auto etype = number.m_etype > numberBound.m_etype ? number.m_etype : numberBound.m_etype;

   *pbCompared = true;

   if (etype & 0x40)
   {

      auto d = number.get_double();

      auto dBound = numberBound.get_double();

      return d < dBound ? -1 : (d > dBound ? 1 : 0);

   }

   if (etype & 0x06)
   {

      // Not as signed 64-bit integers: an unsigned value of 2^63 or more would read as negative.
      return ::number::compare_integers(number, numberBound);

   }

   *pbCompared = false;

   return 0;

}


bool scalar_source::set_scalar(unsigned int escalar, const ::number & number)
{

   ::number numberValue(number);

   if (numberValue.m_etype != ::e_number_none)
   {

      bool bCompared = false;

      if (compare_to_bound(numberValue, get_scalar_minimum(escalar), &bCompared) < 0 && bCompared)
      {

         return false;

      }

      if (compare_to_bound(numberValue, get_scalar_maximum(escalar), &bCompared) > 0 && bCompared)
      {

         return false;

      }

   }

   on_set_scalar(escalar, numberValue, 0);

   ::pointer_array < ::scalar_source::listener > listenera(m_listenera);

   for (auto & plistener : listenera)
   {

      try
      {

         plistener->on_set_scalar(this, escalar, numberValue, 0);

      }
      catch (...)
      {

      }

   }

   return true;

}
