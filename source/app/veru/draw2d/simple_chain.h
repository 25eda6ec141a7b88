#pragma once


namespace aura
{


   // A link of a singly linked chain; null when last.
   template < typename TYPE >
   class simple_chain
   {
   public:


      TYPE * m_pnext = nullptr;


   };


} // namespace aura
