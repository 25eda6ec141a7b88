#include "veru/progress/integer.h"

#include "veru/progress/listener.h"

#include <climits>


namespace progress
{


   namespace
   {


      // An integer of 32 bits at least, signedness kept.
      ::enum_number progress_step_type(const ::number & number)
      {

         switch (number.m_etype)
         {
         case ::e_number_u32:
         case ::e_number_i64:
         case ::e_number_u64:
            return number.m_etype;
         default:
            return ::e_number_i32;
         }

      }


   } // namespace


   integer::integer() = default;


   integer::~integer() = default;


   void integer::destroy()
   {

      unbind();

      ::scalar_source::listener::destroy();

   }


   void integer::bind(::scalar_source * psource, unsigned int escalar)
   {

      unbind();

      m_scalar.m_psource = psource;

      m_scalar.m_escalar = escalar;

      if (psource)
      {

         psource->m_listenera.add(this);

      }

   }


   void integer::unbind()
   {

      auto psource = m_scalar.m_psource;

      m_scalar.m_psource.release();

      m_scalar.m_escalar = 0;

      if (psource)
      {

         psource->m_listenera.erase(this);

      }

   }


   bool integer::is_bound() const
   {

      return m_scalar.m_psource && m_scalar.m_escalar != 0;

   }


   void integer::set_value(long long i)
   {

      if (!is_bound())
      {

         return;

      }

      m_scalar.m_psource->set_scalar(m_scalar.m_escalar, ::number::from_int64(::e_number_i64, i));

   }


   double integer::position()
   {

      if (!is_bound())
      {

         return m_scalar.map_scalar_value(0.0);

      }

      auto psource = m_scalar.m_psource.m_p;

      auto escalar = m_scalar.m_escalar;

      auto dMinimum = ::number::as_double(psource->get_scalar_minimum(escalar));

      auto dMaximum = ::number::as_double(psource->get_scalar_maximum(escalar));

      if (!(dMaximum > dMinimum))
      {

         return m_scalar.map_scalar_value(0.0);

      }

      auto d = (::number::as_double(psource->get_scalar(escalar)) - dMinimum) / (dMaximum - dMinimum);

      return d < 0.0 ? 0.0 : (d > 1.0 ? 1.0 : d);

   }


   void integer::report()
   {

      if (!m_psink)
      {

         return;

      }

      m_psink->on_progress(m_dStart + (m_dEnd - m_dStart) * position());

   }


   bool integer::step()
   {

      auto number = is_bound() ? m_scalar.m_psource->get_scalar(m_scalar.m_escalar) : ::number::from_int64(::e_number_i32, 0);

      auto iValue = ::number::as_int64(number);

      // At the largest value there is no next one: the step leaves it.
      auto numberNext = ::number::from_int64(progress_step_type(number), iValue < LLONG_MAX ? iValue + 1 : iValue);

      if (is_bound())
      {

         m_scalar.m_psource->set_scalar(m_scalar.m_escalar, numberNext);

      }

      report();

      return true;

   }


   long long integer::on_set_scalar(::scalar_source * psource, unsigned int escalar, ::number, int)
   {

      if (is_bound() && psource == m_scalar.m_psource.m_p && escalar == m_scalar.m_escalar)
      {

         report();

      }

      return 1;

   }


} // namespace progress
