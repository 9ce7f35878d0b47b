#pragma once
// The typed remote values. Each has a key and a default; its current value lives in the
// preferences store under its key, read and written at every access, so a value written once stays
// until it is written again or its key is deleted, and while the key is absent the default applies.
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace CorvaneSDKSlim {

// A remote value boxed by its type, as the defaults snapshot keeps it.
using RemoteValueBox = std::variant<bool, int, float, std::string>;

// What every remote value offers besides its typed Value: the views the fetch and the save
// inspector need without knowing the type.
class FirebaseValueBase {
public:
    explicit FirebaseValueBase(std::string key) : Key(std::move(key)) {}
    virtual ~FirebaseValueBase() = default;

    // "bool", "int", "float" or "string".
    virtual std::string_view TypeName() const = 0;
    virtual std::string ValueText() const = 0;
    virtual std::string DefaultText() const = 0;
    virtual RemoteValueBox Boxed() const = 0;
    // Writes the value `text` stands for in this type ("true", "12", "0.5", any text). A text of
    // another type ("abc" for an int, "maybe" for a bool) writes nothing and returns false.
    virtual bool SetFromText(std::string_view text) = 0;
    // Whether the store holds the key (else the default applies).
    bool IsStored() const;

    std::string Key;
};

template <class T>
class FirebaseGenericValueType : public FirebaseValueBase {
public:
    FirebaseGenericValueType(std::string key, T defaultValue)
        : FirebaseValueBase(std::move(key)), m_DefaultValue(std::move(defaultValue)) {}

    virtual T Value() const = 0;
    virtual void Value(T value) = 0;

    void SetToDefaultValue(T i_DefaultValue, bool i_UpdateValue) {
        m_DefaultValue = i_DefaultValue;
        if (i_UpdateValue)
            Value(std::move(i_DefaultValue));
    }
    RemoteValueBox Boxed() const override { return Value(); }

    T m_DefaultValue;
};

// Stored as the int 1 or 0; any stored int other than 1 reads as false.
class FirebaseBoolValue final : public FirebaseGenericValueType<bool> {
public:
    using FirebaseGenericValueType::FirebaseGenericValueType;
    using FirebaseGenericValueType::Value;
    bool Value() const override;
    void Value(bool value) override;
    std::string_view TypeName() const override { return "bool"; }
    std::string ValueText() const override;
    std::string DefaultText() const override;
    bool SetFromText(std::string_view text) override;
};

class FirebaseIntValue final : public FirebaseGenericValueType<int> {
public:
    using FirebaseGenericValueType::FirebaseGenericValueType;
    using FirebaseGenericValueType::Value;
    int Value() const override;
    void Value(int value) override;
    std::string_view TypeName() const override { return "int"; }
    std::string ValueText() const override;
    std::string DefaultText() const override;
    bool SetFromText(std::string_view text) override;
};

class FirebaseFloatValue final : public FirebaseGenericValueType<float> {
public:
    using FirebaseGenericValueType::FirebaseGenericValueType;
    using FirebaseGenericValueType::Value;
    float Value() const override;
    void Value(float value) override;
    std::string_view TypeName() const override { return "float"; }
    std::string ValueText() const override;
    std::string DefaultText() const override;
    bool SetFromText(std::string_view text) override;
};

class FirebaseStringValue final : public FirebaseGenericValueType<std::string> {
public:
    using FirebaseGenericValueType::FirebaseGenericValueType;
    using FirebaseGenericValueType::Value;
    std::string Value() const override;
    void Value(std::string value) override;
    std::string_view TypeName() const override { return "string"; }
    std::string ValueText() const override { return Value(); }
    std::string DefaultText() const override { return m_DefaultValue; }
    bool SetFromText(std::string_view text) override;
};

} // namespace CorvaneSDKSlim
