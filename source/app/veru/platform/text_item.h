#pragma once


#include "veru/atom/atom.h"
#include "veru/string/string.h"


class particle;


// The text of an atom as a context computes it, cached until it is marked dirty again.
class text_item
{
public:


   bool m_bDirty = true;
   // Chosen by the creator; not counted.
   ::particle * m_pparticleOwner = nullptr;
   ::atom m_atom;
   ::string m_str;


   text_item(::particle * pparticleOwner, const ::atom & atom);


};


// The one-word holder of a text item; it owns the item.
class text_holder
{
public:


   ::text_item * m_ptextitem = nullptr;


   text_holder() = default;
   explicit text_holder(::text_item * ptextitem) : m_ptextitem(ptextitem) {}
   text_holder(const text_holder &) = delete;
   text_holder & operator = (const text_holder &) = delete;
   ~text_holder();


   bool is_set() const;
   // A fresh, dirty item with the same owner, atom and text; null when this holds none.
   ::text_item * clone() const;
   // Computes the text when the item is dirty; no item gives the empty text.
   ::string & get_text(::string & strResult);
   void attach(::text_item * ptextitem);
   void destroy();


};


// The atom's text from past its "scheme://" and up to two more leading path parts.
::string text_item_default_text(const ::atom & atom);
