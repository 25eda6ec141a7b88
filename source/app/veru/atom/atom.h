#pragma once


#include "veru/string/string.h"


class particle;
namespace std { class type_info; }


// Atom kinds with a meaning of their own; other values below 256 are integer families.
enum enum_atom : int
{
   e_atom_null = -1,
   e_atom_empty = -2,
   e_atom_text = 256,
   e_atom_owned_text_end = 65536,
};


// An identifier: an integer id of a family (kind below 256) or a text (256 and above).
class atom
{
public:


   union
   {
      long long m_iId;
      ::string m_str;
      unsigned long long m_uaWord[3];
   };
   int m_etype;


   atom() : m_uaWord{}, m_etype(e_atom_null) {}
   atom(int iKind, long long iId) : m_uaWord{}, m_etype(iKind) { m_iId = iId; }
   atom(const char * psz);
   atom(const ::string & str);
   // The undecorated (demangled) type name.
   atom(const ::std::type_info & typeinfo);
   // The type name of the object's most derived class; null gives the null atom.
   atom(const ::particle * pparticle);
   atom(const atom & atom);
   ~atom() { clear(); }


   atom & operator = (const atom & atom) { return assign(atom); }


   atom & assign(const atom & atom);
   void clear();


   bool owns_text() const { return m_etype >= e_atom_text && m_etype < e_atom_owned_text_end; }
   bool is_text() const { return m_etype >= e_atom_text; }
   bool is_integer() const { return m_etype < e_atom_text && m_etype != e_atom_null && m_etype != e_atom_empty; }
   bool has_text() const;
   bool is_zero_text() const;


   unsigned int hash() const;
   ::string as_string() const;
   // "(null)", "(empty)", a text atom's text, an id's signed decimal, any other negative
   // kind "(atom : type:<kind>,body:<value unsigned>)".
   void format_text(::string & str) const;


   bool operator == (const atom & atom) const;


   // Skips blanks, moves the cursor past a quoted text (scoped_string_base::consume_quoted)
   // and becomes a text atom of the characters between the quotes, taken as they stand.
   void parse_quoted(::scoped_string & scopedstrCursor);

   // The output becomes a copy: the same id, or a shared reference to the same text.
   static void copy(const atom & atom, ::atom & atomOut);

   // The text form followed by the text (a null pointer counts as empty).
   ::string concatenate_c_string(const char * psz) const;


private:


   void construct_text(const ::string & str);
   void copy_words(const atom & atom);


};
