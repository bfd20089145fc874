#pragma once

#include <QString>

#include <initializer_list>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/Sequence.hxx>

namespace quvena::office::lo {

class UnoConnection;

enum class DocumentKind { Spreadsheet, Text };

// Loads a document with macros never executed. asTemplate gives a new untitled document based
// on the file; hidden (or a connection whose documents stay hidden) loads it without showing a
// window. Throws OfficeError when the file is
// missing or the office cannot load it.
css::uno::Reference<css::frame::XModel> loadDocument(UnoConnection& connection, const QString& path, bool asTemplate,
                                                     bool hidden);
// Stores a copy of the document at path in the format its extension names; the document keeps
// its own location (an untitled one stays untitled). Throws OfficeError for an unknown
// extension or a failed store.
void storeDocumentCopy(const css::uno::Reference<css::frame::XModel>& xModel, DocumentKind kind, const QString& path,
                       const css::uno::Sequence<css::beans::PropertyValue>& filterData = {});
// The PDF export's filter data for PDF/A-2b (the archive form of a filed document).
css::uno::Sequence<css::beans::PropertyValue> archivePdfFilterData();
// Whether a file of this extension opens as a template (a new untitled document based on it).
bool isTemplateFile(const QString& path);
bool isSpreadsheetDocument(const css::uno::Reference<css::uno::XInterface>& xDocument);
bool isTextDocument(const css::uno::Reference<css::uno::XInterface>& xDocument);
// Closes the documents of the office that carry the mark of a process of ours that has ended
// (see UnoOfficeOptions::marksItsDocuments); returns how many. Throws UNO exceptions.
int closeDocumentsOfEndedCalls(UnoConnection& connection);
// Closes the document without saving it; one that refuses to close is disposed.
void closeModel(const css::uno::Reference<css::frame::XModel>& xModel);
// Whether the model is still open (not closed or disposed).
bool isOpen(const css::uno::Reference<css::frame::XModel>& xModel);
// Shows or hides the windows of a document.
void setDocumentVisible(const css::uno::Reference<css::frame::XModel>& xModel, bool visible);
bool isDocumentVisible(const css::uno::Reference<css::frame::XModel>& xModel);

css::beans::PropertyValue property(const char* name, const css::uno::Any& value);
inline css::uno::Sequence<css::beans::PropertyValue> properties(std::initializer_list<css::beans::PropertyValue> list) {
    return css::uno::Sequence<css::beans::PropertyValue>(list.begin(), sal_Int32(list.size()));
}

} // namespace quvena::office::lo
