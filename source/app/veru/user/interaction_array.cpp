#include "veru/user/interaction_array.h"
#include "veru/user/interaction.h"


namespace user
{


   namespace
   {


      // The search runs from the last element back for get_next and from the first for
      // get_previous; the answer is the neighbour's position, or -1.
      template < typename ARRAY >
      long long next_position(const ARRAY & array, long long c, const ::user::interaction * p)
      {

         for (auto i = c - 1; i >= 0; i--)
         {

            if (array(i) == p)
            {

               return i + 1 < c ? i + 1 : -1;

            }

         }

         return -1;

      }


      template < typename ARRAY >
      long long previous_position(const ARRAY & array, long long c, const ::user::interaction * p)
      {

         for (long long i = 0; i < c; i++)
         {

            if (array(i) == p)
            {

               return i > 0 ? i - 1 : -1;

            }

         }

         return -1;

      }


   } // namespace


   interaction_array::interaction_array() = default;


   interaction_array::~interaction_array() = default;


   bool interaction_array::get_next(::pointer < ::user::interaction > & puserinteraction)
   {

      auto c = m_interactiona.get_count();

      if (c <= 0)
      {

         return false;

      }

      if (!puserinteraction)
      {

         puserinteraction = m_interactiona.first();

         return true;

      }

      auto i = next_position([this](long long j) { return (const ::user::interaction *) m_interactiona.element_at(j).m_p; }, c, puserinteraction.m_p);

      if (i < 0)
      {

         return false;

      }

      puserinteraction = m_interactiona.element_at(i);

      return true;

   }


   bool interaction_array::get_previous(::pointer < ::user::interaction > & puserinteraction)
   {

      auto c = m_interactiona.get_count();

      if (c <= 0)
      {

         return false;

      }

      if (!puserinteraction)
      {

         puserinteraction = m_interactiona.last();

         return true;

      }

      auto i = previous_position([this](long long j) { return (const ::user::interaction *) m_interactiona.element_at(j).m_p; }, c, puserinteraction.m_p);

      if (i < 0)
      {

         return false;

      }

      puserinteraction = m_interactiona.element_at(i);

      return true;

   }


   bool interaction_ptra::get_next(::user::interaction * & puserinteraction) const
   {

      auto c = (long long) m_interactiona.size();

      if (c <= 0)
      {

         return false;

      }

      if (!puserinteraction)
      {

         puserinteraction = m_interactiona.front();

         return true;

      }

      auto i = next_position([this](long long j) { return (const ::user::interaction *) m_interactiona[(size_t) j]; }, c, puserinteraction);

      if (i < 0)
      {

         return false;

      }

      puserinteraction = m_interactiona[(size_t) i];

      return true;

   }


   bool interaction_ptra::get_previous(::user::interaction * & puserinteraction) const
   {

      auto c = (long long) m_interactiona.size();

      if (c <= 0)
      {

         return false;

      }

      if (!puserinteraction)
      {

         puserinteraction = m_interactiona.back();

         return true;

      }

      auto i = previous_position([this](long long j) { return (const ::user::interaction *) m_interactiona[(size_t) j]; }, c, puserinteraction);

      if (i < 0)
      {

         return false;

      }

      puserinteraction = m_interactiona[(size_t) i];

      return true;

   }


} // namespace user
