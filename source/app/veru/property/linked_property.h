#pragma once


#include "veru/atom/atom.h"
#include "veru/payload/payload.h"
#include "veru/property/property_change_method.h"
#include "veru/property/property_container.h"


namespace data
{


   // The atom kind of property identifiers and of the sub-keys below them.
   constexpr int e_atom_identifier = 1;


   // One property of a container, named by its first path atom, that a control shows. It
   // places one should hook and one changed hook in the container's lists and turns the
   // container's changes of this property into calls of its own callbacks, which receive
   // a CHANGE record: this property and the container's change.
   template < typename PROPERTY, typename CHANGE >
   class linked_property
   {
   public:


      ::data::property_container * m_pcontainer = nullptr;
      ::atom m_atom;
      ::function < bool(::data::property_change &) > m_functionShould;
      ::function < void(::data::property_change &) > m_functionChanged;
      ::array_non_particle < ::function < bool(CHANGE &) > > m_callbacksShould;
      ::array_non_particle < ::function < void(CHANGE &) > > m_callbacksChanged;


      linked_property() = default;

      // Bound but not hooked yet.
      linked_property(::data::property_container * pcontainer, const ::atom & atom) :
         m_pcontainer(pcontainer),
         m_atom(atom)
      {

      }


      linked_property(const linked_property &) = delete;


      ~linked_property()
      {

         unhook();

      }


      // Binds (or rebinds) to the other's container and atom; the callbacks stay this property's own.
      linked_property & operator = (const linked_property & property)
      {

         unhook();

         m_pcontainer = property.m_pcontainer;

         m_atom = property.m_atom;

         hook_callbacks();

         return *this;

      }


      void hook_callbacks()
      {

         // Exactly one copy of each hook may sit in the container.
         unhook();

         m_functionShould = ::data::should_change_function(this, &linked_property::should_change);

         m_functionChanged = ::data::changed_function(this, &linked_property::on_changed);

         if (!m_pcontainer)
         {

            return;

         }

         m_pcontainer->m_functionaCheck.add(m_functionShould);

         m_pcontainer->m_functionaChange.add(m_functionChanged);

      }


      void unhook()
      {

         if (!m_pcontainer)
         {

            return;

         }

         if (m_functionShould.is_set())
         {

            m_pcontainer->m_functionaCheck.erase_all(m_functionShould);

         }

         if (m_functionChanged.is_set())
         {

            m_pcontainer->m_functionaChange.erase_all(m_functionChanged);

         }

      }


      // A change of this container whose path starts with this property's atom; deeper
      // atoms (sub-values) are not looked at.
      bool is_linked_change(const ::data::property_change & change) const
      {

         if (change.m_pcontainer != m_pcontainer)
         {

            return false;

         }

         return change.m_ppath->has_element() && change.m_ppath->first() == m_atom;

      }


      bool should_change(::data::property_change & change)
      {

         if (!is_linked_change(change))
         {

            return true;

         }

         CHANGE changeLinked{ static_cast < PROPERTY * >(this), &change };

         // A copy is walked, as the container walks its lists: a callback may add or
         // remove callbacks while it is called.
         auto callbacksShould = m_callbacksShould;

         for (auto & callback : callbacksShould)
         {

            if (!callback(changeLinked))
            {

               return false;

            }

         }

         return true;

      }


      void on_changed(::data::property_change & change)
      {

         if (!is_linked_change(change))
         {

            return;

         }

         CHANGE changeLinked{ static_cast < PROPERTY * >(this), &change };

         auto callbacksChanged = m_callbacksChanged;

         for (auto & callback : callbacksChanged)
         {

            callback(changeLinked);

         }

      }


      ::data::property_path property_path(const ::data::property_path & pathSub) const
      {

         ::data::property_path path;

         path.add(m_atom);

         path.append(pathSub);

         return path;

      }


      // The container adds what is missing along the path: an unset value reads empty.
      ::payload get_linked_property_payload(const ::data::property_path & pathSub) const
      {

         ::payload payload;

         m_pcontainer->get_property(payload, property_path(pathSub));

         return payload;

      }


      // False when a should-change function or a listener refused the change.
      bool set_linked_property_payload(const ::payload & payload, const ::action_context & actioncontext)
      {

         return m_pcontainer->set_property(property_path({}), payload, &actioncontext);

      }


      bool set_linked_property_payload(const ::data::property_path & pathSub, const ::payload & payload, const ::action_context & actioncontext)
      {

         return m_pcontainer->set_property(property_path(pathSub), payload, &actioncontext);

      }


   };


} // namespace data
