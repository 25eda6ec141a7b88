#pragma once


// Owns one separately allocated element: copying allocates a copy, destruction
// destroys it. The element of the property set's array.
template < typename TYPE >
class holder
{
public:


   TYPE * m_p;


   holder() : m_p(nullptr) {}
   explicit holder(TYPE * p) : m_p(p) {}
   holder(const holder & h) : m_p(h.m_p ? new TYPE(*h.m_p) : nullptr) {}
   holder(holder && h) noexcept : m_p(h.m_p) { h.m_p = nullptr; }
   ~holder() { destroy(); }


   holder & operator = (const holder & h)
   {

      if (this != &h)
      {

         TYPE * p = h.m_p ? new TYPE(*h.m_p) : nullptr;

         destroy();

         m_p = p;

      }

      return *this;

   }


   holder & operator = (holder && h) noexcept
   {

      if (this != &h)
      {

         destroy();

         m_p = h.m_p;

         h.m_p = nullptr;

      }

      return *this;

   }


   void destroy()
   {

      delete m_p;

      m_p = nullptr;

   }


   TYPE * operator ->() const { return m_p; }
   TYPE & operator *() const { return *m_p; }


};
