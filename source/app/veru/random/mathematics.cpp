#include "veru/random/mathematics.h"
#include "veru/exception/throw_exception.h"
#include "veru/memory/block.h"
#include "veru/random/math_os_data.h"
#include "veru/status/e_status.h"
#include "veru/string/string.h"

#include <cmath>


namespace mathematics
{


   mathematics::mathematics() :
      m_dPi(4.0 * std::atan(1.0)),
      m_fPi(4.0f * std::atan(1.0f))
   {

   }


   mathematics::~mathematics() = default;


   void mathematics::initialize(::particle * pparticleOwner)
   {

      ::particle::initialize(pparticleOwner);

      m_pmathosdata = ::pointer < ::mathematics::math_os_data >::initialize_new(this, new ::mathematics::math_os_data());

   }


   void mathematics::random(const ::block & block)
   {

      if (!m_pmathosdata)
      {

         ::throw_exception(::error_not_initialized);

      }

      m_pmathosdata->random(block);

   }


   char mathematics::alphanumeric_character(unsigned char b)
   {

      auto v = b % 62;

      if (v < 10)
      {

         return (char) ('0' + v);

      }

      if (v < 36)
      {

         return (char) ('a' + (v - 10));

      }

      return (char) ('A' + (v - 36));

   }


   ::string mathematics::random_alphanumeric(::collection::count count)
   {

      if (count <= 0)
      {

         return {};

      }

      ::string str;

      auto p = (unsigned char *) str.get_buffer_for_overwrite(count);

      random(::block(p, count));

      for (::collection::count i = 0; i < count; i++)
      {

         p[i] = (unsigned char) alphanumeric_character(p[i]);

      }

      str.set_length(count);

      return str;

   }


} // namespace mathematics
