#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"
#include "veru/payload/payload_fwd.h"
#include "veru/string/string.h"
#include "veru/xml/compact_array.h"

#include <cstddef>


namespace xml
{


   class document;
   class parse_info;
   struct cursor;


   enum enum_node : int
   {
      e_node_element = 1,
      e_node_processing_instruction = 2,
      e_node_comment = 3,
      e_node_cdata = 4,
      e_node_document = 5,
   };


   struct attribute
   {

      ::string m_strName;
      ::string m_strValue;

   };


   // A node of a parsed XML text. Children are held by the parent; the document is not counted.
   // The nodes a parse makes live in its arena, with their texts and blocks; a node made by
   // hand lives on the heap.
   class node :
      virtual public ::particle
   {
   public:


      ::xml::node * m_pnodeParent = nullptr;
      int m_iKind = e_node_element;
      ::string m_strName;
      ::string m_strValue;
      // Attributes in the order first met, each name once.
      ::xml::compact_array < ::xml::attribute > m_attributea;
      ::xml::compact_array < ::pointer < ::xml::node > > m_nodea;
      ::xml::document * m_pdocument = nullptr;
      long long m_iRootIndex = -1;
      // The arena the node was made in; null on the heap.
      ::xml::node_arena * m_parena = nullptr;


      node();
      ~node() override;


      // Each node is preceded by the arena it is in (null on the heap), for operator delete.
      static void * operator new(std::size_t iSize);
      static void * operator new(std::size_t iSize, ::xml::node_arena * parena);
      static void operator delete(void * p);
      static void operator delete(void * p, ::xml::node_arena * parena);


      virtual void set_name(const ::scoped_string & scopedstrName);
      virtual void set_value(const ::scoped_string & scopedstrValue);
      virtual ::string get_name();
      virtual ::string get_value();
      virtual long long find_child(const ::scoped_string & scopedstrName, long long iStart = 0);
      virtual long long get_child_index(::xml::node * pnode);
      virtual ::xml::node * get_next_sibling();
      virtual void load(const ::scoped_string & scopedstrText, ::xml::parse_info * pparseinfo = nullptr);
      virtual void parse(::xml::cursor & cursor, ::xml::parse_info * pparseinfo, int iDepth);


      ::xml::node * child_at(long long iIndex);
      void get_index_path(::int64_array & ia);
      // Null when the node has no attribute of that name.
      const ::string * attribute(const ::scoped_string & scopedstrName) const;
      void set_attribute(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrValue);
      // The value of the attribute of that name, added empty at the end when missing.
      ::string & attribute_value(const ::string & strName);


   protected:


      ::pointer < ::xml::node > create_child(int iKind, ::xml::node_arena * parena = nullptr);
      // A caller may keep a node past its parent or its document: it must not point at them then.
      void let_go_of_children();
      void forget_document();
      // The arena this node's blocks grow in while the cursor's parse runs: its own, if it was
      // made in that parse.
      ::xml::node_arena * block_arena(const ::xml::cursor & cursor) const;
      ::xml::attribute * find_attribute(const char * pName, long long iLength) const;
      // The value of the attribute the parse met, added empty at the end when missing.
      ::string & parsed_attribute_value(const ::xml::cursor & cursor, const char * pName, long long iLength);
      void parse_prolog_items(::xml::cursor & cursor, ::xml::parse_info * pparseinfo);
      void parse_processing_instruction(::xml::cursor & cursor, ::xml::parse_info * pparseinfo);
      void parse_comment(::xml::cursor & cursor, int iKind);
      void parse_doctype(::xml::cursor & cursor);
      void parse_attributes(::xml::cursor & cursor, ::xml::parse_info * pparseinfo, bool bInstruction);
      void parse_element(::xml::cursor & cursor, ::xml::parse_info * pparseinfo, int iDepth);


   };


} // namespace xml
