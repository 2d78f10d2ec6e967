#pragma once

// Pindra, the card control library. This header is all a host needs.
//
// A host creates a control by its class name:
//
//     QWidget *card = Pindra::CreateControl(QStringLiteral("Pindra.Tavlet"), window);
//     auto *tavlet = qobject_cast<Pindra::Tavlet *>(card);
//     tavlet->setMaxCards(QStringLiteral("12"));
//
// and drives it through its typed members. The same members are also Qt
// properties and an invokable method of the control's meta-object, reachable
// by name (QObject::setProperty, QMetaObject::invokeMethod).

#include <pindra/pindra_export.h>
#include <pindra/tavlet.h>

#include <QString>
#include <QStringList>

class QWidget;

namespace Pindra {

constexpr int VersionMajor = 1;
constexpr int VersionMinor = 0;
constexpr int Locale = 0x409;

// The class name by which hosts create the Tavlet control.
inline constexpr char TavletClassName[] = "Pindra.Tavlet";

// Dispatch identifiers of the members of the Tavlet interface (_Tavlet).
namespace DispId {
constexpr qint32 MaxCards = 0x68030006;
constexpr qint32 CurrentCard = 0x68030005;
constexpr qint32 CardText = 0x68030004;
constexpr qint32 ShowBlueLines = 0x68030003;
constexpr qint32 ShowRedLine = 0x68030002;
constexpr qint32 CardColor = 0x68030001;
constexpr qint32 CardHeader = 0x68030000;
constexpr qint32 Clr = 0x6003000A;
} // namespace DispId

enum class MemberKind { PropertyGet, PropertyLet, Method };
enum class ValueType { Text, Flag, None };

struct Member {
    const char *name;
    MemberKind kind;
    ValueType type;
    qint32 dispatchId;
};

// The members of _Tavlet in the order of their slots, get before let.
inline constexpr Member TavletMembers[] = {
    {"MaxCards", MemberKind::PropertyGet, ValueType::Text, DispId::MaxCards},
    {"MaxCards", MemberKind::PropertyLet, ValueType::Text, DispId::MaxCards},
    {"CurrentCard", MemberKind::PropertyGet, ValueType::Text, DispId::CurrentCard},
    {"CurrentCard", MemberKind::PropertyLet, ValueType::Text, DispId::CurrentCard},
    {"CardText", MemberKind::PropertyGet, ValueType::Text, DispId::CardText},
    {"CardText", MemberKind::PropertyLet, ValueType::Text, DispId::CardText},
    {"ShowBlueLines", MemberKind::PropertyGet, ValueType::Flag, DispId::ShowBlueLines},
    {"ShowBlueLines", MemberKind::PropertyLet, ValueType::Flag, DispId::ShowBlueLines},
    {"ShowRedLine", MemberKind::PropertyGet, ValueType::Flag, DispId::ShowRedLine},
    {"ShowRedLine", MemberKind::PropertyLet, ValueType::Flag, DispId::ShowRedLine},
    {"CardColor", MemberKind::PropertyGet, ValueType::Text, DispId::CardColor},
    {"CardColor", MemberKind::PropertyLet, ValueType::Text, DispId::CardColor},
    {"CardHeader", MemberKind::PropertyGet, ValueType::Text, DispId::CardHeader},
    {"CardHeader", MemberKind::PropertyLet, ValueType::Text, DispId::CardHeader},
    {"Clr", MemberKind::Method, ValueType::None, DispId::Clr},
};

// A new control of the class named className (exact comparison), with the
// given parent; nullptr for a name the library does not know.
PINDRA_EXPORT QWidget *CreateControl(const QString &className, QWidget *parent = nullptr);

// The class names CreateControl knows.
PINDRA_EXPORT QStringList ControlClassNames();

} // namespace Pindra
