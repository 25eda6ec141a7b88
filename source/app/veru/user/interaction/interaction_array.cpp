#include "veru/user/interaction/interaction_array.h"
#include "veru/user/interaction/interaction.h"


namespace user
{


   namespace
   {


      // One step over an array of c elements read through at(): from null to the first (or last)
      // element; otherwise to the neighbour of the given element. get_next searches from the
      // last element back, get_previous from the first. False when there is no such element.
      template < typename AT, typename ELEMENT >
      bool step_over(AT at, long long c, ELEMENT & element, bool bNext)
      {

         if (c <= 0)
         {

            return false;

         }

         const ::user::interaction * p = element;

         if (!p)
         {

            element = at(bNext ? 0 : c - 1);

            return true;

         }

         for (long long j = 0; j < c; j++)
         {

            auto i = bNext ? c - 1 - j : j;

            if (at(i) != p)
            {

               continue;

            }

            auto iNeighbour = bNext ? i + 1 : i - 1;

            if (iNeighbour < 0 || iNeighbour >= c)
            {

               return false;

            }

            element = at(iNeighbour);

            return true;

         }

         return false;

      }


   } // namespace


   interaction_array::interaction_array() = default;


   interaction_array::~interaction_array() = default;


   bool interaction_array::get_next(::pointer < ::user::interaction > & puserinteraction)
   {

      return step_over([this](long long i) { return m_interactiona.element_at(i).m_p; }, m_interactiona.get_count(), puserinteraction, true);

   }


   bool interaction_array::get_previous(::pointer < ::user::interaction > & puserinteraction)
   {

      return step_over([this](long long i) { return m_interactiona.element_at(i).m_p; }, m_interactiona.get_count(), puserinteraction, false);

   }


   bool interaction_ptra::get_next(::user::interaction * & puserinteraction) const
   {

      return step_over([this](long long i) { return m_interactiona[(size_t) i]; }, (long long) m_interactiona.size(), puserinteraction, true);

   }


   bool interaction_ptra::get_previous(::user::interaction * & puserinteraction) const
   {

      return step_over([this](long long i) { return m_interactiona[(size_t) i]; }, (long long) m_interactiona.size(), puserinteraction, false);

   }


} // namespace user
